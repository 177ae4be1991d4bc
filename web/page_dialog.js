// A question the student answers before the page does something that cannot be undone (ending a
// run, clearing results): a modal dialog of the page, so it shows in full screen as well.
const dialog = document.getElementById("ask");
const yesButton = document.getElementById("ask-yes");
const noButton = document.getElementById("ask-no");
yesButton.addEventListener("click", () => dialog.close("yes"));
noButton.addEventListener("click", () => dialog.close("no"));

// Resolves to true when the student chose `yes`; ESC and `no` give false.
export function ask(question, yes, no) {
  if (dialog.open) return Promise.resolve(false);
  document.getElementById("ask-text").textContent = question;
  yesButton.textContent = yes;
  noButton.textContent = no;
  dialog.returnValue = "";
  dialog.showModal();
  noButton.focus();
  return new Promise((resolve) => {
    dialog.addEventListener("close", () => resolve(dialog.returnValue === "yes"), { once: true });
  });
}

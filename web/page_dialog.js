// A question the student answers before the page does something that cannot be undone (ending a
// run, clearing results): a modal dialog of the page, so it shows in full screen as well.
const dialog = document.getElementById("ask");

// Resolves to true when the student chose `yes`; ESC and `no` give false.
export function ask(question, yes, no) {
  if (dialog.open) return Promise.resolve(false);
  document.getElementById("ask-text").textContent = question;
  document.getElementById("ask-yes").textContent = yes;
  document.getElementById("ask-no").textContent = no;
  dialog.returnValue = "";
  dialog.showModal();
  document.getElementById("ask-no").focus();
  return new Promise((resolve) => {
    dialog.addEventListener("close", () => resolve(dialog.returnValue === "yes"), { once: true });
  });
}

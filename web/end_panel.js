// The end of a run: the picture is dimmed under a panel that says the result in words, with the
// ways on (run it again, pick another) and what the page can do with the result where the
// program's card speaks of a printout (the browser's print, or a saved file).
import { download } from "./page_download.js";

const panel = document.getElementById("end-panel");
const text = (id, value) => { document.getElementById(id).textContent = value; };
let shown = null;  // the run-end detail on the panel

// "00:12:05" in words: "12 min 5 s"; empty for a time that is not hh:mm:ss.
export function elapsedInWords(elapsed) {
  const parts = /^(\d\d):(\d\d):(\d\d)$/.exec(elapsed || "");
  if (!parts) return "";
  const [h, m, s] = parts.slice(1).map(Number);
  return [h ? h + " h" : "", h || m ? m + " min" : "", s + " s"].filter(Boolean).join(" ");
}

// The result line: the grade (dcsolve) or the score (dcdrill) in per cent, or the quit.
export function resultInWords(detail) {
  if (!detail.record) return "The run ended without a result.";
  if (detail.quit) return "You quit the exercise";
  return (detail.program === "dcsolve" ? "Grade: " : "Score: ") + detail.result + " %";
}

export function showEnd(detail, title) {
  shown = detail;
  text("end-title", title);
  text("end-result", resultInWords(detail));
  const time = elapsedInWords(detail.elapsedTime);
  text("end-time", time ? "Time taken: " + time : "");
  text("end-student", detail.student ? "Student: " + detail.student : "");
  panel.hidden = false;
  document.getElementById("end-again").focus({ preventScroll: true });
}

export function hideEnd() {
  panel.hidden = true;
  shown = null;
}

export function onEndChoice(again, pick) {
  document.getElementById("end-again").addEventListener("click", () => shown && again(shown));
  document.getElementById("end-pick").addEventListener("click", pick);
}

document.getElementById("end-print").addEventListener("click", () => window.print());
document.getElementById("end-save").addEventListener("click", () => {
  if (!shown) return;
  const summary = ["end-title", "end-result", "end-time", "end-student"]
    .map((id) => document.getElementById(id).textContent).filter(Boolean);
  summary.push("Ended: " + new Date(shown.when).toLocaleString());
  const lines = [...summary, "", ...(shown.record || [])];
  download(`result-${shown.program}-${shown.exercise}.txt`, "text/plain", lines.join("\r\n") + "\r\n");
});

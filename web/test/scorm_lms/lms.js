// The LMS side of the SCORM tests: a course page that creates the run-time API (scorm-again's,
// or a broken one) as an LMS player does, and launches an activity in a frame or a new window.
// Every API call is kept in window.calls and every message from the activity in
// window.messages; the commits go to the test's server.
//   lms.html?version=1.2|2004&launch=URL&name=...&mastery=70&prior=passed&api=real|false|throw|none&commit=fail&via=frame|opener
"use strict";
const params = new URLSearchParams(location.search);
const version = params.get("version");
const functions = version === "1.2"
  ? ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError",
     "LMSGetErrorString", "LMSGetDiagnostic"]
  : ["Initialize", "Terminate", "GetValue", "SetValue", "Commit", "GetLastError", "GetErrorString",
     "GetDiagnostic"];
window.calls = [];
window.messages = [];
window.addEventListener("message", (event) => window.messages.push(event.data));

function scormAgain() {
  const settings = { lmsCommitUrl: "/commit" + (params.get("commit") ? "?answer=" + params.get("commit") : ""),
                     autocommit: false, logLevel: 5, terminateCommitParam: "final" };
  const mastery = params.get("mastery");
  if (version === "1.2") {
    const api = new Scorm12API(settings);
    api.cmi.core.student_name = params.get("name") || "";
    if (mastery) api.cmi.student_data.mastery_score = mastery;
    if (params.get("prior")) api.cmi.core.lesson_status = params.get("prior");
    return api;
  }
  const api = new Scorm2004API(settings);
  api.cmi.learner_name = params.get("name") || "";
  if (mastery) api.cmi.scaled_passing_score = String(Number(mastery) / 100);
  return api;
}

// An LMS whose every call answers "false" with a general error, or throws.
function broken(how) {
  const api = {};
  for (const name of functions) {
    api[name] = how === "throw" ? () => { throw new Error("the LMS is down"); }
      : /GetLastError$/.test(name) ? () => "101"
      : /GetErrorString$/.test(name) ? () => "General exception"
      : () => "false";
  }
  return api;
}

const kind = params.get("api") || "real";
const api = kind === "none" ? null : kind === "real" ? scormAgain() : broken(kind);
for (const name of api ? functions : []) {
  const call = api[name].bind(api);
  api[name] = (...args) => {
    try {
      const result = call(...args);
      window.calls.push([name, args, String(result)]);
      return result;
    } catch (error) {
      window.calls.push([name, args, "threw"]);
      throw error;
    }
  };
}
if (api) window[version === "1.2" ? "API" : "API_1484_11"] = api;

const launch = params.get("launch");
if (params.get("via") === "opener") {
  document.getElementById("open").addEventListener("click", () => { window.open(launch, "activity"); });
} else {
  const frame = document.createElement("iframe");
  frame.id = "activity";
  frame.width = "1000";
  frame.height = "1400";
  frame.src = launch;
  document.getElementById("player").appendChild(frame);
}

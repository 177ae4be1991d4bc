// What a run's end means to a learning management system, and how the two versions of its
// interface say it: their function and data element names, and how each writes a span of time.
// scorm_runtime.js speaks to the LMS only through these tables.
//
// noValueCodes are the error codes of a read that mean only "the LMS holds no value here": not
// implemented (1.2: 401; 2004: 402) or not set yet (2004: 403).
export const versions = {
  "1.2": {
    apiName: "API",
    calls: {
      initialize: "LMSInitialize", terminate: "LMSFinish", getValue: "LMSGetValue",
      setValue: "LMSSetValue", commit: "LMSCommit", lastError: "LMSGetLastError",
      errorString: "LMSGetErrorString",
    },
    noValueCodes: ["401"],
    learnerName: "cmi.core.student_name",
    // The LMS's pass mark, on the raw score's scale of 0 to 100.
    masteryScore: "cmi.student_data.mastery_score",
    masteryScale: 1,
    // The status the LMS already holds for this activity when the session starts.
    priorStatus: "cmi.core.lesson_status",
    score: { raw: "cmi.core.score.raw", min: "cmi.core.score.min", max: "cmi.core.score.max" },
    sessionTime: "cmi.core.session_time",
    // One status for both questions: passed or failed once there is a score, completed for a
    // run that ended without one, incomplete for a run that was not finished.
    status(outcome) {
      if (!outcome.finished) return [["cmi.core.lesson_status", "incomplete"]];
      if (outcome.passed === null) return [["cmi.core.lesson_status", "completed"]];
      return [["cmi.core.lesson_status", outcome.passed ? "passed" : "failed"]];
    },
    exit: ["cmi.core.exit", ""],
    formatTime: hundredthsClock,
  },
  "2004": {
    apiName: "API_1484_11",
    calls: {
      initialize: "Initialize", terminate: "Terminate", getValue: "GetValue",
      setValue: "SetValue", commit: "Commit", lastError: "GetLastError",
      errorString: "GetErrorString",
    },
    noValueCodes: ["402", "403"],
    learnerName: "cmi.learner_name",
    // The LMS's pass mark on the scaled score's scale of -1 to 1.
    masteryScore: "cmi.scaled_passing_score",
    masteryScale: 100,
    priorStatus: null,
    score: { raw: "cmi.score.raw", min: "cmi.score.min", max: "cmi.score.max", scaled: "cmi.score.scaled" },
    sessionTime: "cmi.session_time",
    status(outcome) {
      const success = outcome.passed === null ? "unknown" : outcome.passed ? "passed" : "failed";
      return [["cmi.completion_status", outcome.finished ? "completed" : "incomplete"],
              ["cmi.success_status", success]];
    },
    exit: ["cmi.exit", "normal"],
    formatTime: isoDuration,
  },
};

// The run's score in per cent from its record's third line, or null when it has none: the
// abandon marker of QUIT, or a result that is not a percentage.
export function scoreOf(detail) {
  if (!detail || detail.quit || typeof detail.result !== "string") return null;
  if (!/^\d{1,3}(\.\d+)?$/.test(detail.result.trim())) return null;
  const score = Number(detail.result);
  return score <= 100 ? score : null;
}

// What a run's end means to the LMS: finished or not, and passed or failed against the pass
// mark (null when there is no score).
export function outcomeOf(detail, masteryScore) {
  const finished = Boolean(detail && !detail.quit && Array.isArray(detail.record));
  const score = finished ? scoreOf(detail) : null;
  return { finished, score, passed: score === null ? null : score >= masteryScore };
}

// Milliseconds as whole hundredths of hours, minutes and seconds; rounding carries upwards, so
// 59.999 s is a full minute.
function parts(milliseconds) {
  const hundredths = Math.max(0, Math.round(milliseconds / 10));
  return {
    hours: Math.floor(hundredths / 360000),
    minutes: Math.floor(hundredths / 6000) % 60,
    seconds: Math.floor(hundredths / 100) % 60,
    hundredths: hundredths % 100,
  };
}

const two = (n) => String(n).padStart(2, "0");

// SCORM 1.2's time span: HHHH:MM:SS.SS, the hours at most 9999.
export function hundredthsClock(milliseconds) {
  const p = parts(Math.min(milliseconds, (10000 * 3600 - 0.01) * 1000));
  return `${String(p.hours).padStart(4, "0")}:${two(p.minutes)}:${two(p.seconds)}.${two(p.hundredths)}`;
}

// SCORM 2004's time span: an ISO 8601 duration such as PT1H2M5.5S; parts that are zero are
// left out, and no time at all is PT0S.
export function isoDuration(milliseconds) {
  const p = parts(milliseconds);
  let text = "PT";
  if (p.hours) text += p.hours + "H";
  if (p.minutes) text += p.minutes + "M";
  if (p.seconds || p.hundredths || text === "PT") {
    text += p.seconds + (p.hundredths ? "." + two(p.hundredths).replace(/0$/, "") : "") + "S";
  }
  return text;
}

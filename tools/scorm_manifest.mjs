// The imsmanifest.xml of a package for a learning management system, made from the page's own
// exercise list: one organization, the three groups as items, each exercise an item launched as
// its own SCO (the page with program= and exercise=, so the student lands in that exercise), and
// one shared resource that lists every file of the package once.

// What the two versions write differently: namespaces, the schema version named in the metadata,
// the spelling of the SCO attribute, and how an item carries its pass mark.
export const manifestVersions = {
  "1.2": {
    zipName: "courseware-scorm12.zip",
    identifier: "dc-circuit-courseware-scorm12",
    namespaces: {
      "": "http://www.imsproject.org/xsd/imscp_rootv1p1p2",
      adlcp: "http://www.adlnet.org/xsd/adlcp_rootv1p2",
    },
    schemaFiles: {
      "http://www.imsproject.org/xsd/imscp_rootv1p1p2": "imscp_rootv1p1p2.xsd",
      "http://www.adlnet.org/xsd/adlcp_rootv1p2": "adlcp_rootv1p2.xsd",
    },
    schemaVersion: "1.2",
    scormTypeAttribute: "adlcp:scormtype",
    // The LMS compares cmi.core.score.raw (0 to 100) with this.
    passMark: (item, masteryScore) => [el("adlcp:masteryscore", {}, [String(masteryScore)])],
  },
  "2004": {
    zipName: "courseware-scorm2004.zip",
    identifier: "dc-circuit-courseware-scorm2004",
    namespaces: {
      "": "http://www.imsglobal.org/xsd/imscp_v1p1",
      adlcp: "http://www.adlnet.org/xsd/adlcp_v1p3",
      imsss: "http://www.imsglobal.org/xsd/imsss",
    },
    schemaFiles: {
      "http://www.imsglobal.org/xsd/imscp_v1p1": "imscp_v1p1.xsd",
      "http://www.adlnet.org/xsd/adlcp_v1p3": "adlcp_v1p3.xsd",
      "http://www.imsglobal.org/xsd/imsss": "imsss_v1p0.xsd",
    },
    schemaVersion: "2004 4th Edition",
    scormTypeAttribute: "adlcp:scormType",
    // The primary objective is satisfied when cmi.score.scaled reaches the pass mark, so the
    // LMS passes or fails the activity on the score alone.
    passMark: (item, masteryScore) => [
      el("imsss:sequencing", {}, [
        el("imsss:objectives", {}, [
          el("imsss:primaryObjective", { objectiveID: item.identifier + "-passed", satisfiedByMeasure: "true" }, [
            el("imsss:minNormalizedMeasure", {}, [String(Number((masteryScore / 100).toFixed(4)))]),
          ]),
        ]),
      ]),
    ],
  },
};

export const organizationTitle = "DC circuit courseware";

// The launch address of an exercise: the page, started on that exercise.
export function launchAddress(program, exercise) {
  return `index.html?program=${program}&exercise=${exercise}`;
}

// The manifest text. `files` are the package's paths (with / between folders), the manifest
// itself excluded; `masteryScore` is the pass mark in per cent.
export function manifest(version, exercises, files, masteryScore) {
  const v = manifestVersions[version];
  if (!v) throw new Error(`no manifest for version ${version}`);
  if (!(Number.isFinite(masteryScore) && masteryScore >= 0 && masteryScore <= 100)) {
    throw new Error(`the mastery score must be a number from 0 to 100, not ${masteryScore}`);
  }
  const items = [];
  const resources = [];
  exercises.forEach((group, g) => {
    const children = group.items.map((exercise) => {
      const id = `${group.program}-${exercise.exercise}`;
      const item = { identifier: id };
      resources.push(el("resource", {
        identifier: "sco-" + id, type: "webcontent", [v.scormTypeAttribute]: "sco",
        href: launchAddress(group.program, exercise.exercise),
      }, [el("dependency", { identifierref: "site" })]));
      return el("item", { identifier: id, identifierref: "sco-" + id }, [
        el("title", {}, [exercise.name]), ...v.passMark(item, masteryScore)]);
    });
    items.push(el("item", { identifier: `group-${g + 1}` }, [el("title", {}, [group.group]), ...children]));
  });
  resources.push(el("resource", { identifier: "site", type: "webcontent", [v.scormTypeAttribute]: "asset" },
                    [...files].sort().map((href) => el("file", { href }))));

  const attributes = { identifier: v.identifier };
  for (const [prefix, uri] of Object.entries(v.namespaces)) attributes[prefix ? "xmlns:" + prefix : "xmlns"] = uri;
  attributes["xmlns:xsi"] = "http://www.w3.org/2001/XMLSchema-instance";
  attributes["xsi:schemaLocation"] = Object.entries(v.schemaFiles).map(([uri, file]) => uri + " " + file).join(" ");
  const root = el("manifest", attributes, [
    el("metadata", {}, [el("schema", {}, ["ADL SCORM"]), el("schemaversion", {}, [v.schemaVersion])]),
    el("organizations", { default: "courseware" }, [
      el("organization", { identifier: "courseware" }, [el("title", {}, [organizationTitle]), ...items]),
    ]),
    el("resources", {}, resources),
  ]);
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + write(root, "") + "\n";
}

function el(name, attributes, children = []) { return { name, attributes, children }; }

const escapes = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };
const escape = (text) => String(text).replace(/[&<>"]/g, (c) => escapes[c]);

function write(node, indent) {
  const attributes = Object.entries(node.attributes).map(([k, v]) => ` ${k}="${escape(v)}"`).join("");
  if (node.children.length === 0) return `${indent}<${node.name}${attributes}/>`;
  if (node.children.every((c) => typeof c === "string")) {
    return `${indent}<${node.name}${attributes}>${node.children.map(escape).join("")}</${node.name}>`;
  }
  const inner = node.children.map((c) => write(c, indent + "  ")).join("\n");
  return `${indent}<${node.name}${attributes}>\n${inner}\n${indent}</${node.name}>`;
}

// A worker of the checker page: a checker of its own (checker-module.js),
// so a long text is checked on several cores at once. Messages:
//   {start: setup}              open the checker (setup as startChecker's);
//                               answered {ready: true} or {failed: reason}
//   {check: id, text}           answered {id, stops: [[from, to, kind], ...]}
//   {reopen: persdict}          PERSDICT changed: open afresh with it
import { loadEnglish } from './english.js';
import { startChecker } from './checker-module.js';

let checker = null;

self.onmessage = async (e) => {
  const m = e.data;
  try {
    if (m.start) {
      const english = m.start.english ? { ...m.start.english, hunspell: await loadEnglish() } : null;
      checker = await startChecker({ ...m.start, english });
      self.postMessage({ ready: true });
    } else if (m.check !== undefined) {
      self.postMessage({ id: m.check, stops: checker.check(m.text) });
    } else if (m.reopen) {
      checker.reopen(m.reopen);
    }
  } catch (err) {
    self.postMessage({ id: m.check, failed: String(err && err.message ? err.message : err) });
  }
};

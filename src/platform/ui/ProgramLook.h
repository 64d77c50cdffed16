#pragma once

namespace prdx {

// The program's look and language, set once at start for every window:
// - Chinese (zh_CN) wherever Qt formats or names something (the date
//   pickers' calendar, say), whatever the system's locale; the date texts
//   the program writes keep their own format;
// - the Ming face (the stand-in for "宋体") as the default font, so that
//   Latin letters and digits beside Chinese are in the same face;
// - disabled boxes (viewing mode) in a grey dark enough to read.
void applyProgramLook();

} // namespace prdx

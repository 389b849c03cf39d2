#pragma once

#include "platform/shell/ShellOptions.h"

namespace varko {

class Runtime;

// Runs the frame loop in a phone-shaped desktop window at `fps` on the wall clock, mouse and
// keyboard acting as finger and device keys, until the window closes or the options end the
// run. Fails (ShellExit::Failed with `error`) when there is no display.
ShellResult RunWindowed(Runtime& runtime, const ShellOptions& options);

// The same loop without a window (see HeadlessShell).
ShellResult RunHeadless(Runtime& runtime, const ShellOptions& options);

}  // namespace varko

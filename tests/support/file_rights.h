#pragma once

#include <QString>

#include <functional>

// Tests of what a program does when the system refuses it a file, a folder or a device for lack
// of permission, made to work also when the tests run as root (as CI runs them), whose rights
// would otherwise pass over the permission bits.

// Runs `test` on a thread of its own that is held to the permission bits as any user is: root's
// rights to pass over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER) leave that
// thread's effective and permitted capabilities for good, so that open() and access() both
// answer as they do for a user; the rest of the process keeps them. The failure `test` then
// meets is the system's own EACCES, wherever its files are and whoever owns the build tree.
// Keep `test` to the calls under test: the assertions belong after it, on the test's thread.
// Returns why the rights could not be given up (a failure of the test); empty when `test` ran.
QString runHeldToFilePermissions(const std::function<void()>& test);

// Whether runHeldToFilePermissions() holds this process to the permission bits: always on
// Linux, and for any user but root elsewhere (where such a test has to skip as root).
bool canBeHeldToFilePermissions();

#pragma once

// The dialog program's run of its application object, the same on every system.

#include "app/app_base.h"

// Runs `app`; an exception that escapes it is shown in an error box and ends the program with
// status 1 rather than unannounced. Answers the program's exit status.
int RunGuarded(CAppBase& app);

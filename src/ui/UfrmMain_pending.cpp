// Commands of the main window whose concern has not been written yet: each does nothing.
// A concern that implements one of them deletes its definition here.
#include "UfrmMain.h"

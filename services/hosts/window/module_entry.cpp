// The window host as a module that a program loads only when it opens a window.
#include "services/hosts/host_module.h"

VEXTRA_HOST_MODULE(vx::make_window_host)

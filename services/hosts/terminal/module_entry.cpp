// The terminal host as a module that a program loads only when it draws on a terminal.
#include "services/hosts/host_module.h"

VEXTRA_HOST_MODULE(vx::make_terminal_host)

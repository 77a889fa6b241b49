/*
 * Defines the dynamic class information of CPlainCommand, with CCommandObject as base.
 */
#include "frame/plain_command.h"

PLAT_UI_IMPLEMENT_DYNAMIC(CPlainCommand, CCommandObject)

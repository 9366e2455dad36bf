// The text-mode application framework: one include for programs.
#pragma once

#include "app.h"
#include "dialogs.h"
#include "drivers.h"
#include "menus.h"
#include "msgbox.h"
#include "objects.h"
#include "views.h"

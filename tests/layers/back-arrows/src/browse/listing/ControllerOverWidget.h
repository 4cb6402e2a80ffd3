#pragma once
// The browsing logic reaching up into a widget.
#include "browse/releases/ReleaseModel.h"
#include "gui/browse/NavigationPanel.h"

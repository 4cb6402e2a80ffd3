#pragma once
// A result list that reaches into the navigation panel: a back arrow between two features.
#include "gui/browse/StatusBar.h"
#include "gui/results/FilterBox.h"

#pragma once
// The core within itself only.
#include "core/text/Utf8.h"
#include <string>

// Grow-only read buffers that several data-file objects may share.
#pragma once

#include "core/util/BufferEx.h"

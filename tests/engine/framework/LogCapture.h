#pragma once

#include "engine/test/LogCapture.h"

namespace engine::fsmtest {

using LogCapture = engine::test::LogCapture;

}  // namespace engine::fsmtest

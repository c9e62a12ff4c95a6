#pragma once

// Record of the terrain generator's editor data; it holds nothing.
struct MapReadQuicklyData {};

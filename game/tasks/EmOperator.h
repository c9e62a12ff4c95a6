#pragma once

// How a condition compares the current value with the required one (current op required).
enum class EmOperator : int {
  EqualTo = 0,
  NotEqualTo = 1,
  GreaterThan = 2,
  GreaterThanOrEqual = 3,
  LessThan = 4,
  LessThanOrEqual = 5,
};

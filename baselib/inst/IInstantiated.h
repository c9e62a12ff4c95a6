#pragma once
// Told that its object is being recycled into the instance pool.

namespace Qarn::Inst {

class IInstantiated {
 public:
  virtual ~IInstantiated() = default;
  virtual void Recycle() = 0;
};

}  // namespace Qarn::Inst

#pragma once
// A template loader over the asset bundles: the prefab at the address, as the asked type.

#include "baselib/inst/LoadPipeline.h"

class BundleLoadPipeline : public Qarn::Inst::LoadPipeline {
 protected:
  // Null when the prefab is not of the asked type; a failed load (AssetLoadError) is passed on.
  // The token is not used.
  engine::Task<engine::Ref<engine::Object>> InternalLoadAsset(std::string address, AssetType type,
                                                              engine::CancellationToken ctk) override;
};

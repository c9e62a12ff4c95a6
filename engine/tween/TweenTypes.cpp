/*
 * Pairs text names with the ease and loop type values in the type registry. The names are plain
 * strings, not derived from the enumerators, so renaming an enumerator leaves its text name as it
 * was, while editing a string changes what data has to spell.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry& registry) {
  using tween::Ease;
  // An ease added to the enum needs its own pair here to be registered by name.
  registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear},       {"InSine", Ease::InSine},
                               {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},
                               {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
                               {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},
                               {"OutCubic", Ease::OutCubic},   {"InOutCubic", Ease::InOutCubic},
                               {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
                               {"InOutExpo", Ease::InOutExpo}, {"InBack", Ease::InBack},
                               {"OutBack", Ease::OutBack},     {"InOutBack", Ease::InOutBack}});
  using tween::LoopType;
  registry.Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart},
                                       {"Yoyo", LoopType::Yoyo},
                                       {"Incremental", LoopType::Incremental}});
}

}  // namespace engine

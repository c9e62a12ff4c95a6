/*
 * Makes the authoring components known to the engine's type registry, pairing each one's
 * registered name with the function that describes its fields.
 */
#include "tools/authoring/AuthoringTypes.h"

#include "tools/authoring/art/MagnifyingEffect.h"
#include "tools/authoring/art/ObjectPlacement.h"
#include "tools/authoring/art/TimeLineTransitionLoopAnim.h"
#include "tools/authoring/terrain/MapEditController.h"
#include "tools/authoring/timeline/PlayableDirector.h"

void RegisterAuthoringTypes(engine::TypeRegistry& registry) {
  // Describe takes a TypeBuilder of its own class, so the type argument and the function passed
  // must belong to the same class.
  registry.Component<MapEditController>("MapEditController", &MapEditController::Describe);
  registry.Component<Velmora_Art::ZoomEffect::MagnifyingEffect>("Velmora_Art.ZoomEffect.MagnifyingEffect",
                                                                &Velmora_Art::ZoomEffect::MagnifyingEffect::Describe);
  registry.Component<Velmora_Art::Integration::Scripts::Builder::ObjectPlacement>(
      "Velmora_Art.Integration.Scripts.Builder.ObjectPlacement",
      &Velmora_Art::Integration::Scripts::Builder::ObjectPlacement::Describe);
  registry.Component<Velmora_Art::Integration::Scripts::TimeLineTransitionLoopAnim>(
      "Velmora_Art.Integration.Scripts.TimeLineTransitionLoopAnim",
      &Velmora_Art::Integration::Scripts::TimeLineTransitionLoopAnim::Describe);
  // Registered without its namespace, unlike the Velmora_Art types above, whose names spell theirs
  // out with dots.
  registry.Component<authoring::timeline::PlayableDirector>("PlayableDirector",
                                                            &authoring::timeline::PlayableDirector::Describe);
}

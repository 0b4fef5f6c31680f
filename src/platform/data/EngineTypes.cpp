// Registration of the engine's own components and enumerations (their scene-data names).

#include "platform/data/Registry.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/CharacterMover.h"
#include "platform/engine/Tween.h"

namespace sd {

// Each string is the name scene data uses for the value, so changing one breaks the scenes that
// contain it.
SD_REGISTER_ENUM(Ease, {"linear", Ease::linear}, {"easeOutBack", Ease::easeOutBack}, {"easeInBack", Ease::easeInBack},
                 {"easeInBounce", Ease::easeInBounce}, {"easeOutBounce", Ease::easeOutBounce},
                 {"easeOutElastic", Ease::easeOutElastic}, {"easeInElastic", Ease::easeInElastic});
SD_REGISTER_ENUM(LoopType, {"none", LoopType::none}, {"restart", LoopType::restart}, {"pingPong", LoopType::pingPong},
                 {"incremental", LoopType::incremental});

// TypeInfo matches these strings exactly: Field names are the keys Load() accepts and Op names are
// what bindings and Component::Invoke look up. A delayed call can use only the operations that
// take no arguments.
SD_REGISTER(AudioSource) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("SetVolume", &AudioSource::SetVolume);
}

SD_REGISTER(CharacterMover) {
  t.Field("ease", &CharacterMover::ease)
      .Field("loopType", &CharacterMover::loopType)
      .Field("loops", &CharacterMover::loops)
      .Op("Move", &CharacterMover::Move)
      .Op("Scale", &CharacterMover::Scale)
      .Op("Stop", &CharacterMover::Stop);
}

// Only distance is described here, with no operation for a button to call.
SD_REGISTER(PerspectiveCamera) { t.Field("distance", &PerspectiveCamera::distance); }

}  // namespace sd

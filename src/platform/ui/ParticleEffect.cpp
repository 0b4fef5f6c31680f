/*
 * Draws a burst without storing any particles: each Draw recomputes them all from a seed and the
 * elapsed time. Play and each loop advance burst_, which changes the seed; Update moves the clock
 * and ends or wraps the burst. Within one burst the seed stays fixed, so particles follow steady
 * paths from frame to frame.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/UiSettings.h"

namespace sd {

namespace {
uint64_t Mix(uint64_t x) {  // splitmix64 step
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
float Unit(uint64_t& state) {
  state = Mix(state);
  // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
  // below 1.
  return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
}
uint64_t HashText(const std::string& s) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}
constexpr int32_t kMaxParticles = 1000;
}  // namespace

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  playing_ = true;
  elapsed_ = 0;
  ++burst_;
}

void ParticleEffect::Stop() {
  playing_ = false;
  elapsed_ = 0;
}

void ParticleEffect::Update() {
  if (!playing_) return;
  if (Engine::Exists()) Engine::Get().WantNextFrame();
  elapsed_ += Time::deltaTime();
  if (elapsed_ < duration) return;
  if (loop && duration > 0) {
    // Carries the overshoot into the next burst: 1.25 s with a duration of 1 goes on at 0.25.
    elapsed_ = std::fmod(elapsed_, duration);
    ++burst_;
  } else {
    Stop();
  }
}

void ParticleEffect::Draw(Renderer& r) {
  const GameObject* go = gameObject();
  if (!playing_ || !go || duration <= 0) return;
  // Looping effects float for as long as they play: reduced motion keeps them still and unseen. One-off
  // bursts stay, they answer what the player did.
  if (loop && UiSettings::ReducedMotion()) return;
  const float life = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
  const Affine m = go->WorldMatrix();
  uint64_t state = HashText(go->Path()) ^ (static_cast<uint64_t>(burst_) * 0x9E3779B97F4A7C15ull);
  const int32_t n = std::clamp(count, 0, kMaxParticles);
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  for (int32_t k = 0; k < n; ++k) {
    // Direction 90 with spread 60 gives angles from 60 up to 120 degrees. The order and number of
    // Unit calls per particle must stay the same in every frame, or particles would jump.
    float angle = (direction + spread * (Unit(state) - 0.5f)) * kDegToRad;
    float v = speed * (0.5f + 0.5f * Unit(state));
    float spin = Unit(state);
    float t = elapsed_;
    // Position straight from the time: upward at 200 with gravity 100, after 1 s y is 200 - 50 =
    // 150.
    Vec2 pos{std::cos(angle) * v * t, std::sin(angle) * v * t - 0.5f * gravity * t * t};
    float s = size * (1.0f - 0.5f * life) * (0.75f + 0.5f * spin);
    Color c = color;
    c.a *= 1.0f - life;
    if (c.a <= 0 || s <= 0) continue;
    Rect rc{pos.x - s / 2, pos.y - s / 2, s, s};
    if (sprite.empty()) r.DrawSolid(m, rc, c);
    else r.DrawPicture(sprite.id, m, rc, c);
  }
}

}  // namespace sd

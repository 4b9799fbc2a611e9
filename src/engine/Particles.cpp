/*
 * Simulates particles in world space and draws each as a dot or a sprite. play() only arms the
 * burst; update() first ages and moves the particles already out, then emits, so new ones keep
 * their origin until the next update. Emission and particle life are separate: after stop() the
 * remaining particles still move and expire.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PixelCanvas.h"

namespace trevalon {

void ParticleSystem::play() {
  playing_ = true;
  burstDue_ = true;
  elapsed_ = 0;
  streamDebt_ = 0;
}

void ParticleSystem::stop() {
  playing_ = false;
  burstDue_ = false;
}

void ParticleSystem::awake() {
  if (settings.playOnAwake) play();
}

void ParticleSystem::emit(int count) {
  const GameObject& o = *gameObject();
  const Vec2 origin = o.position().xy();
  // The effect's scale scales its particles' speed and size.
  const float scale = std::abs(o.lossyScale().x);
  // Draws come from the game's seeded generator in a fixed order, so adding or reordering one
  // changes later results for the same seed.
  Random& rng = random();
  const ParticleSettings& s = settings;
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Half the spread lies on each side: direction 90 with spread 30 gives 75 to 105 degrees.
    const float angle = (s.direction + rng.range(-s.spread / 2, s.spread / 2)) * kDegToRad;
    const float speed = rng.range(s.speedMin, s.speedMax) * scale;
    p.position = origin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.age = 0;
    p.lifetime = rng.range(s.lifetimeMin, s.lifetimeMax);
    p.size = rng.range(s.sizeMin, s.sizeMax) * scale;
    p.color = mix(s.colorMin, s.colorMax, rng.value());
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  const float dt = deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  if (burstDue_) {
    burstDue_ = false;
    emit(settings.burst);
    return;  // the burst starts where the effect is; it moves from the next frame on
  }
  elapsed_ += dt;
  // Only the part of the frame within the duration counts: with duration 0.5, elapsed 0.55 and dt
  // 0.1, that is 0.5 - 0.45 = 0.05 seconds.
  const float streamTime = std::min(elapsed_, settings.duration) - std::min(elapsed_ - dt, settings.duration);
  streamDebt_ += settings.rate * std::max(streamTime, 0.0f);
  // Whole particles are emitted and the fraction carries over: a debt of 1.28 emits one and keeps
  // 0.28, so low rates still emit at high frame rates.
  const int stream = static_cast<int>(streamDebt_);
  streamDebt_ -= float(stream);
  emit(stream);
  if (elapsed_ >= settings.duration) {
    if (settings.loop) {
      elapsed_ -= settings.duration;
      emit(settings.burst);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::appendCommands(const WorldView& view, DrawList& list) const {
  for (const Particle& p : particles_) {
    // A zero lifetime counts as fully aged, which avoids dividing by zero.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
    const float size = view.toPixels(p.size * (1 + (settings.endSize - 1) * life));
    Color color = p.color;
    if (settings.fadeOut) color.a = static_cast<uint8_t>(std::lround(float(color.a) * (1 - life)));
    if (color.a == 0 || size <= 0) continue;
    DrawCommand c{settings.sprite.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite};
    if (settings.sprite.empty()) {
      c.rect.center = view.toCanvas(p.position);
      c.rect.size = {size, size};
      c.rect.color = color;
      c.rect.cornerRadius = size / 2;
    } else {
      c.sprite.sprite = settings.sprite;
      c.sprite.center = view.toCanvas(p.position);
      c.sprite.size = {size, size};
      c.sprite.tint = color;
    }
    list.commands.push_back(std::move(c));
  }
}

void addParticleTemplate(Resources& resources, std::string path, ParticleSettings settings) {
  // The name is cut out before path is moved away below; a path without a slash is used whole.
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  resources.addTemplate(std::move(path), [name = std::move(name), settings = std::move(settings)](Engine& e) {
    GameObject* o = e.createObject(name);
    o->addComponent<ParticleSystem>(settings);
    return o;
  });
}

}  // namespace trevalon

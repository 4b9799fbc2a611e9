#pragma once
// Particle effects (hit sparks, death bursts): a burst and an optional steady stream of particles
// with random speed, direction, lifetime, size and colour from the game's seeded generator, moved
// in the world each frame. Effects are content: addParticleTemplate registers one as an object
// template at a resource path ("BossParticles/…"), to be created where the effect happens.

#include <string>
#include <vector>

#include "engine/WorldDraw.h"

namespace trevalon {

class Resources;

struct ParticleSettings {
  int burst = 20;         // emitted at once when it plays
  float rate = 0;         // then this many a second while it plays
  float duration = 0.5f;  // seconds of emission; looping repeats the burst each time
  bool loop = false;
  bool playOnAwake = true;
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  // seconds
  float speedMin = 1, speedMax = 3;              // world units a second
  float direction = 90;                          // degrees, counter-clockwise from +x
  float spread = 360;                            // degrees of the cone around `direction`
  float sizeMin = 0.1f, sizeMax = 0.2f;          // world units
  float endSize = 1;         // size at the end of its life, as a fraction of its start size
  Color colorMin, colorMax;  // each particle a random colour between the two
  bool fadeOut = true;       // alpha falls to 0 over its life
  Vec2 gravity;              // world units a second squared
  std::string sprite;        // drawn as this sprite; empty: a round dot
};

class ParticleSystem : public WorldRenderer {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

  ParticleSettings settings;

  // Starts emitting: the burst comes in the next frame update, once the creator has placed and
  // scaled the effect.
  void play();
  // Stops emitting; the particles already out live their lives.
  void stop();
  void clear() { particles_.clear(); }
  // Emitting, and not yet past its duration unless it loops.
  bool isPlaying() const { return playing_; }
  size_t particleCount() const { return particles_.size(); }
  // Emits `count` particles now, at the object's position.
  void emit(int count);

  void awake() override;
  void update() override;
  void appendCommands(const WorldView& view, DrawList& list) const override;

 private:
  struct Particle {
    Vec2 position, velocity;  // world
    float age, lifetime, size;
    Color color;
  };
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool burstDue_ = false;
  float elapsed_ = 0;     // seconds since it started playing (this loop)
  float streamDebt_ = 0;  // fraction of a particle the stream owes
};

// Registers a template at `path` that builds one object (named after the path's last part) with a
// particle system of these settings.
void addParticleTemplate(Resources& resources, std::string path, ParticleSettings settings);

}  // namespace trevalon

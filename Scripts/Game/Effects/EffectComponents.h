#pragma once

// Registers the effect components (ParticleObj, FruitParticleObj, SpineAnimationSys) under their
// class names, so that effect templates can name them. RegisterGameComponents calls it.
void RegisterEffectComponents();

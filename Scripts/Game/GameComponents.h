#pragma once

// Registers the game's component types under their class names, so that templates can name
// them; the program and the bundler call it at start-up, after the framework's registration.
void RegisterGameComponents();

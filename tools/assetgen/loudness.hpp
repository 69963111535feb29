#pragma once
// How loud each sound is written: one table, so the mix is balanced by ear in one
// place rather than by whatever peak each generator happened to level to.
#include <string>

#include "audio_synth.hpp"

namespace assetgen {

// The loudest 100 ms of a sound, as RMS in dBFS: near enough to how loud it is heard.
float loudness_db(const audio::Buffer& b);
// Scales the sound to its listed loudness, its peak kept at -1 dBFS at most.
// Throws for a sound the table does not list.
audio::Buffer levelled(const std::string& name, audio::Buffer b);

}  // namespace assetgen

/*
 * Keeps a list of voice records in place of sound: Start appends one, Pause, Resume and SetVolume
 * edit it, and Stop erases it. Nothing here advances time, so a voice stays listed until stopped,
 * even past its clip's end.
 */
#include "Platform/Audio/NullAudioBackend.h"

#include <algorithm>
#include <utility>

namespace Platform {

int NullAudioBackend::Start(const AudioClip& /*clip*/, double offset, bool loop, float volume) {
  // Ids count up from 1, which leaves 0 free to mean no voice.
  voices_.push_back(Voice{nextId_, loop, false, volume, offset});
  return nextId_++;
}

void NullAudioBackend::Stop(int voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::Pause(int voice) {
  if (Voice* v = FindMutable(voice)) v->paused = true;
}

void NullAudioBackend::Resume(int voice) {
  if (Voice* v = FindMutable(voice)) v->paused = false;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  if (Voice* v = FindMutable(voice)) v->volume = volume;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

NullAudioBackend::Voice* NullAudioBackend::FindMutable(int voice) {
  // The pointer is good only until the next Start or Stop, which may move the elements.
  return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace Platform

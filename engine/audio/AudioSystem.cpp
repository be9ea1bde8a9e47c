/*
 * Plays sounds on a fixed set of SDL_mixer channels and remembers for each its owner, bus and
 * levels. The device is opened by the first sound that needs it, and until then calls on channels
 * do nothing, while bus settings are stored for later. Start fills a channel's record, and the
 * other calls find their channels by matching owner or bus. A record stays after its sound ends,
 * so they also ask the mixer whether the channel is playing.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

AudioSystem::AudioSystem(DummyDriver dummy) : dummy(dummy) {}

AudioSystem::~AudioSystem() { Close(); }

AudioSystem& AudioSystem::Shared() {
    static AudioSystem shared;
    return shared;
}

bool AudioSystem::Open() {
    // A failed attempt is remembered too, so later sounds return at once instead of trying the
    // device and logging again.
    if (tried) return open;
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[AudioSystem] Open: no audio device (") + SDL_GetError() + "); sound is off");
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy driver opens successfully but is not heard, so this setting treats it like a
    // missing device.
    if (dummy == DummyDriver::CountsAsAbsent && driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::Info("[AudioSystem] Open: no audio device (dummy driver); sound is off");
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("[AudioSystem] Open: no audio device (") + Mix_GetError() + "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Vorbis is decoded on demand; a build without it still plays WAV.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(ChannelCount);
    // Set before the ApplyBus calls, which do nothing while closed; they bring in bus levels
    // chosen before the device was open.
    open = true;
    ApplyBus(AudioBus::Effects);
    ApplyBus(AudioBus::Music);
    Log::Info(std::string("[AudioSystem] Open: sound on ") + (driver != nullptr ? driver : "default driver"));
    return true;
}

void AudioSystem::Close() {
    if (!open) return;
    // Playback stops and the loaded sounds are let go while the mixer is still open; closing it
    // comes after that.
    Mix_HaltChannel(-1);
    music.Release();
    bank.Clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
    tried = false; // a later play opens the device again
    channels = {};
}

bool AudioSystem::Preload(std::string_view name) { return Open() && bank.Get(name) != nullptr; }

int AudioSystem::MixerVolume(float level) {
    if (!(level > 0)) return 0; // NaN and negatives
    // Maps 0 to 1 onto the mixer's range of 0 to 128: 0.5 becomes 64, and anything above 1 becomes
    // 128.
    return static_cast<int>(std::lround(std::min(level, 1.0f) * MIX_MAX_VOLUME));
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
    // NaN is handled separately because std::clamp would let it through.
    Bus(bus).Volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    ApplyBus(bus);
}

float AudioSystem::BusVolume(AudioBus bus) const { return Bus(bus).Volume; }

void AudioSystem::SetBusMuted(AudioBus bus, bool muted) {
    Bus(bus).Muted = muted;
    ApplyBus(bus);
}

bool AudioSystem::IsBusMuted(AudioBus bus) const { return Bus(bus).Muted; }

int AudioSystem::EffectiveVolume(const Channel& channel) const {
    const BusState& state = Bus(channel.Bus);
    if (state.Muted || channel.OwnerMuted) return 0;
    // Volume and scale are limited one by one before multiplying, so a volume of 2 with a scale of
    // 0.5 gives 0.5, not 1. With volume 0.5, scale 0.5 and bus 0.8 the level is 0.2, which becomes
    // 26.
    float volume = std::isnan(channel.Volume) ? 0 : std::clamp(channel.Volume, 0.0f, 1.0f);
    float scale = std::isnan(channel.Scale) ? 0 : std::clamp(channel.Scale, 0.0f, 1.0f);
    return MixerVolume(volume * scale * state.Volume);
}

void AudioSystem::ApplyBus(AudioBus bus) {
    if (!open) return;
    for (int i = 0; i < ChannelCount; ++i) {
        if (channels[i].Bus == bus && Mix_Playing(i)) Mix_Volume(i, EffectiveVolume(channels[i]));
    }
    if (bus == AudioBus::Music) {
        const BusState& state = Bus(AudioBus::Music);
        music.ApplyVolume(state.Muted ? 0 : MixerVolume(state.Volume));
    }
}

int AudioSystem::FreeChannel() const {
    for (int i = 0; i < ChannelCount; ++i) {
        // Mix_Playing also counts paused channels, so a paused sound keeps its channel.
        if (!Mix_Playing(i)) return i;
    }
    return -1;
}

int AudioSystem::Start(std::string_view name, AudioBus bus, uint64_t owner, float volume, float scale, bool loop,
                       bool ownerMuted) {
    if (name.empty() || !Open()) return -1; // no clip set
    Mix_Chunk* chunk = bank.Get(name);
    if (chunk == nullptr) return -1;
    int channel = FreeChannel();
    if (channel < 0) {
        // A burst of effects may outrun the channels; dropping the newest is fine,
        // saying so every time is not.
        if (!reportedFull) Log::Info("[AudioSystem] Start: every channel busy; extra sounds are dropped");
        reportedFull = true;
        return -1;
    }
    // Written before the volume is set, because EffectiveVolume reads this record.
    channels[channel] = Channel{owner, bus, volume, scale, ownerMuted};
    // The level is set before the start so no sample plays at a previous level.
    Mix_Volume(channel, EffectiveVolume(channels[channel]));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("[AudioSystem] Start: " + std::string(name) + ": " + Mix_GetError());
        channels[channel] = Channel{};
        return -1;
    }
    return channel;
}

void AudioSystem::Stop(uint64_t owner) {
    // Owner 0 marks a channel given back, so it is refused as an argument; it would match all of
    // those.
    if (!open || owner == 0) return;
    for (int i = 0; i < ChannelCount; ++i) {
        if (channels[i].Owner == owner) {
            Mix_HaltChannel(i);
            channels[i].Owner = 0;
        }
    }
}

void AudioSystem::StopChannel(uint64_t owner, int channel) {
    if (!open || owner == 0 || channel < 0 || channel >= ChannelCount) return;
    // The channel may have gone to another owner since the caller stored its number.
    if (channels[channel].Owner != owner) return;
    Mix_HaltChannel(channel);
    channels[channel].Owner = 0;
}

void AudioSystem::StopBus(AudioBus bus) {
    if (!open) return;
    for (int i = 0; i < ChannelCount; ++i) {
        if (channels[i].Bus == bus) Mix_HaltChannel(i);
    }
}

void AudioSystem::Pause(uint64_t owner) {
    if (!open || owner == 0) return;
    for (int i = 0; i < ChannelCount; ++i) {
        if (channels[i].Owner == owner && Mix_Playing(i)) Mix_Pause(i);
    }
}

void AudioSystem::Resume(uint64_t owner) {
    if (!open || owner == 0) return;
    for (int i = 0; i < ChannelCount; ++i) {
        if (channels[i].Owner == owner && Mix_Paused(i)) Mix_Resume(i);
    }
}

bool AudioSystem::IsPlaying(uint64_t owner) const {
    if (!open || owner == 0) return false;
    for (int i = 0; i < ChannelCount; ++i) {
        // Both checks are needed, since a paused channel still counts as playing.
        if (channels[i].Owner == owner && Mix_Playing(i) && !Mix_Paused(i)) return true;
    }
    return false;
}

void AudioSystem::SetOwnerLevel(uint64_t owner, float volume, bool muted) {
    if (!open || owner == 0) return;
    for (int i = 0; i < ChannelCount; ++i) {
        if (channels[i].Owner != owner) continue;
        // Scale is left alone, so a one-shot keeps its own proportion to the new volume. While the
        // device is closed nothing is lost, as AudioSource passes its current levels with each
        // start.
        channels[i].Volume = volume;
        channels[i].OwnerMuted = muted;
        if (Mix_Playing(i)) Mix_Volume(i, EffectiveVolume(channels[i]));
    }
}

size_t AudioSystem::PlayingChannels() const {
    if (!open) return 0;
    // With -1 the mixer returns the number of channels in use, paused ones included.
    return static_cast<size_t>(Mix_Playing(-1));
}

} // namespace engine

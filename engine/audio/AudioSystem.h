#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/audio/Music.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEffect.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// Whether SDL's "dummy" audio driver (what headless runs and tests select) counts
// as a device. By default it does not: the game is silent and says so once. Tests
// of the mixer paths open it as a device that plays into nothing.
enum class DummyDriver { CountsAsAbsent, CountsAsDevice };

// The sound output: opens SDL_mixer once, on first use, and owns the decoded
// sounds, the effect channels and the music. Without a device every call is a
// no-op; that is logged once. Main thread only.
//
// Only one system should have the mixer open at a time (the game's is Shared();
// tests make their own). Close it before the last SdlContext goes.
class AudioSystem {
public:
    static constexpr int ChannelCount = 16;

    explicit AudioSystem(DummyDriver dummy = DummyDriver::CountsAsAbsent);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Shared();
    // How the next Open() takes the dummy driver (tests that listen for what the game plays);
    // a device not open is asked for again.
    void SetDummyDriver(DummyDriver value) {
        dummy = value;
        if (!open) tried = false;
    }

    // Opens the device the first time; later calls return the first answer
    // until Close().
    bool Open();
    // True once the device is open; opens it when not yet tried.
    bool IsAvailable() { return Open(); }
    void Close();

    SoundEffect& Effects() { return effects; }
    engine::Music& Music() { return music; }
    SoundBank& Sounds() { return bank; }

    // Decodes a sound ahead of its first use; false when missing, broken or silent.
    bool Preload(std::string_view name);

    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const;
    void SetBusMuted(AudioBus bus, bool muted);
    bool IsBusMuted(AudioBus bus) const;

    // Channels, for the players above. An owner (see NewOwner) is whoever may stop
    // or change the sounds it started; owner 0 belongs to no one. `volume` is the
    // owner's own level, `scale` the level of this one play.
    uint64_t NewOwner() { return ++lastOwner; }
    // The channel started, or -1 (silent, missing sound or every channel busy).
    int Start(std::string_view name, AudioBus bus, uint64_t owner, float volume, float scale, bool loop,
              bool ownerMuted = false);
    void Stop(uint64_t owner);
    // Stops one channel when it still plays for `owner` (it may have been reused).
    void StopChannel(uint64_t owner, int channel);
    void StopBus(AudioBus bus);
    void Pause(uint64_t owner);
    void Resume(uint64_t owner);
    bool IsPlaying(uint64_t owner) const;
    // Moves the owner's playing channels to a new level or mute state.
    void SetOwnerLevel(uint64_t owner, float volume, bool muted);
    size_t PlayingChannels() const;

    // 0..1 (NaN reads as 0) to SDL_mixer's 0..128.
    static int MixerVolume(float level);

private:
    struct Channel {
        uint64_t Owner = 0;
        AudioBus Bus = AudioBus::Effects;
        float Volume = 1;
        float Scale = 1;
        bool OwnerMuted = false;
    };
    struct BusState {
        float Volume = 1;
        bool Muted = false;
    };

    int EffectiveVolume(const Channel& channel) const;
    void ApplyBus(AudioBus bus);
    int FreeChannel() const;
    const BusState& Bus(AudioBus bus) const { return buses[static_cast<size_t>(bus)]; }
    BusState& Bus(AudioBus bus) { return buses[static_cast<size_t>(bus)]; }

    DummyDriver dummy;
    bool tried = false;
    bool open = false;
    bool reportedFull = false;
    uint64_t lastOwner = 0;
    std::array<BusState, 2> buses{};
    std::array<Channel, ChannelCount> channels{};
    SoundBank bank;
    SoundEffect effects{*this};
    engine::Music music{*this};
};

} // namespace engine

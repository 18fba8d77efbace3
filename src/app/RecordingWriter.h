#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/Recording.h"

namespace varn {

// Writes a recording as it happens, a line at a time, so a game that ends badly still leaves
// what it played: the start, then for every frame the inputs fed before it and its time, the
// hashes as they are taken, and the end. Runs of frames without input and of one time are
// written as one line.
class RecordingWriter {
public:
    explicit RecordingWriter(std::ostream& out) : out_(&out) {}
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void Start(const Recording& start);
    void Input(const RecordedInput& input);
    void Frame(float seconds);
    void Hash(long long frame, std::uint64_t hash);
    void End(long long frames, std::uint64_t hash);
    // A frame time written so that reading it back gives the same float.
    static std::string Seconds(float seconds);

private:
    void FlushRun();

    std::ostream* out_;
    float runSeconds_ = 0.0f;
    long long run_ = 0;
};

}  // namespace varn

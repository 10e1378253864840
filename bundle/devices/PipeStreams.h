// Buffered streams over the two ends of a pipe. They neither close their descriptor nor flush when they are destroyed.
#pragma once

#include <array>
#include <chrono>
#include <istream>
#include <ostream>
#include <span>

inline constexpr size_t kPipeBufferSize = 1024;

using PipeClock = std::chrono::steady_clock;

// Both carry on after a signal. ReadFromPipe answers 0 at the end, on an error, when nothing has come by the deadline,
// and once the host is ending (EndAnswerWaitsOnceReadable).
size_t ReadFromPipe(int descriptor, std::span<char> buffer, PipeClock::time_point deadline);
// Answers false, and raises no SIGPIPE, when the reader has gone.
bool WriteToPipe(int descriptor, std::span<const char> bytes);

template <class Char, class Traits = std::char_traits<Char>>
class basic_ipipebuf : public std::basic_streambuf<Char, Traits> {
public:
    explicit basic_ipipebuf(int descriptor) : fDescriptor(descriptor) {}

    // A read that finds nothing by then fails, as at the end of the pipe.
    void SetDeadline(PipeClock::time_point deadline) { fDeadline = deadline; }

protected:
    typename Traits::int_type underflow() override {
        if (this->gptr() == this->egptr()) {
            const size_t count = ReadFromPipe(fDescriptor, fBuffer, fDeadline);
            if (count == 0) return Traits::eof();
            this->setg(fBuffer.data(), fBuffer.data(), fBuffer.data() + count);
        }
        return Traits::to_int_type(*this->gptr());
    }

private:
    std::array<Char, kPipeBufferSize> fBuffer;
    int fDescriptor;
    PipeClock::time_point fDeadline = PipeClock::time_point::max();
};

template <class Char, class Traits = std::char_traits<Char>>
class basic_opipebuf : public std::basic_streambuf<Char, Traits> {
public:
    explicit basic_opipebuf(int descriptor) : fDescriptor(descriptor) { EmptyBuffer(); }

protected:
    int sync() override {
        if (!WriteToPipe(fDescriptor, {this->pbase(), this->pptr()})) return -1;
        EmptyBuffer();
        return 0;
    }

    typename Traits::int_type overflow(typename Traits::int_type character) override {
        if (Traits::eq_int_type(character, Traits::eof())) return Traits::not_eof(character);
        if (this->pptr() == this->epptr() && sync() != 0) return Traits::eof();
        return this->sputc(Traits::to_char_type(character));
    }

private:
    void EmptyBuffer() { this->setp(fBuffer.data(), fBuffer.data() + fBuffer.size()); }

    std::array<Char, kPipeBufferSize> fBuffer;
    int fDescriptor;
};

template <class Stream, class Buffer>
class basic_pipestream : public Stream {
public:
    explicit basic_pipestream(int descriptor) : Stream(nullptr), fBuffer(descriptor) { this->rdbuf(&fBuffer); }

    Buffer& GetBuffer() { return fBuffer; }

private:
    Buffer fBuffer;
};

template <class Char, class Traits = std::char_traits<Char>>
using basic_ipipestream = basic_pipestream<std::basic_istream<Char, Traits>, basic_ipipebuf<Char, Traits>>;

template <class Char, class Traits = std::char_traits<Char>>
using basic_opipestream = basic_pipestream<std::basic_ostream<Char, Traits>, basic_opipebuf<Char, Traits>>;

#pragma once

#include <unistd.h>

// An open POSIX file descriptor, closed when it goes out of scope.
class TFileDescriptor
{
public:
    explicit TFileDescriptor(int AFd = -1)
        : FFd(AFd)
    { }
    ~TFileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    int Get() const { return FFd; }
    // close() reports late write errors of some file systems; they count as failures.
    bool Close()
    {
        const int fd = FFd;
        FFd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int FFd;
};

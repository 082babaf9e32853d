#pragma once
// Windows has no termios. The shared headers name the type in functions of
// the POSIX side (the serial modes kept for an emergency restore), which the
// Win32 side implements without ever looking inside it.
typedef unsigned int tcflag_t;
typedef unsigned char cc_t;
typedef unsigned int speed_t;

struct termios {
    tcflag_t c_iflag;
    tcflag_t c_oflag;
    tcflag_t c_cflag;
    tcflag_t c_lflag;
    cc_t c_cc[32];
};

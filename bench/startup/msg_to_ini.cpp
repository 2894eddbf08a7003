// msg_to_ini <pro_crit.msg> <pro_crit.ini>: the description INI by Marlisk's own conversion.
#include "msgconv/core/conversion.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: msg_to_ini <msg-file> <ini-file>\n");
        return 2;
    }
    try {
        msgconv::ConvertMsgToIni(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "msg_to_ini: %s\n", error.what());
        return 1;
    }
    return 0;
}

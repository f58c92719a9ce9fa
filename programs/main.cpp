/*
 * Hands the command line to the start-up code and returns its exit code.
 */
#include "gui/app/TStartupCode.h"

int main(int argc, char *argv[])
{
    return TStartupCode::RunProgram(argc, argv, MINIAPP_APPID);
}

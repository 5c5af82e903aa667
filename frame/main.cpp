/*
 * Program entry point: ProgrammAusfuehren does all the work and yields the exit code.
 */
#include "frame/Programm.h"

int main(int argc, char** argv) {
    return ProgrammAusfuehren(argc, argv);
}

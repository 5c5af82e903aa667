#pragma once

// The program's objects: every window and both data modules, created once in a fixed
// order, each reached through its global pointer, alive until the program ends.
void ObjekteErzeugen();
void ObjekteFreigeben();

// The whole program run: application, objects, event loop. Returns 0 in every case.
int ProgrammAusfuehren(int argc, char** argv);

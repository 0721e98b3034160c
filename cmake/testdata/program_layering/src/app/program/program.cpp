// The program's library of the fixture.
int Program() { return 1; }

// The core library of the fixture.
int Low() { return 1; }

// The window kit of the fixture.
int Kit() { return 2; }

// The feature library of the fixture.
int Feature() { return 2; }

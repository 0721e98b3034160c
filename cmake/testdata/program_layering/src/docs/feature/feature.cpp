// The document library of the fixture.
int Feature() { return 2; }

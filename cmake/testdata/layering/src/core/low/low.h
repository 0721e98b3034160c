// The lowest library of the fixture.
#pragma once

int Low();

#include "FrameDriver.h"

// The advert from start to end.
#pragma once

void run_advert();

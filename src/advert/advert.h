// The advert from start to end: the DOS screen fades out, the picture
// rises, the banner runs and the eyes roll until a key, the picture fades
// out, and the closing notice fades in on the text screen.
#pragma once

void run_advert();

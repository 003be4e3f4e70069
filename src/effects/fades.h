// Palette fades: the screen's contents stay put while every DAC entry
// moves one unit per step toward or away from black, about one step per
// display frame.
#pragma once

// Takes whatever the DAC holds to black in 64 steps.
void fade_out_display();
// Takes the DAC from black to the picture palette in 64 steps, whatever it
// held before; the DAC is only written.
void fade_in_to_picture_palette();

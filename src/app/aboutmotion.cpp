/*
 * Neither function keeps state between calls; each updates the caller's variables in place, so the
 * same ones must be passed every time.
 */
#include "app/aboutmotion.h"

void BounceStep(BounceState &s, int &speed, int maxSpeed, double innerWidth, double innerHeight)
{
    if (speed > 10)
        --speed;

    if (!s.right) {
        s.left -= speed;
        // The position isn't clamped, so the picture may overshoot the edge before turning back.
        if (s.left <= 0) {
            s.right = true;
            speed = maxSpeed;
        }
    } else {
        s.left += speed;
        if (s.left + s.width >= innerWidth) {
            s.right = false;
            speed = maxSpeed;
        }
    }

    if (!s.down) {
        s.top -= speed;
        if (s.top <= 0) {
            s.down = true;
            speed = maxSpeed;
        }
    } else {
        s.top += speed;
        if (s.top + s.height >= innerHeight) {
            s.down = false;
            speed = maxSpeed;
        }
    }
}

void CreditsStep(int &interval, double &top, double height)
{
    // 49 doubles as the flag for a rerun; the 5000 pause falls back to 50 here after one tick.
    if (interval != 49)
        interval = 50;
    if (top < -(height + 100)) {
        top = 1000;
        interval = 49;
    }
    // Exact comparison works because 1000 falls in steps of 10 and lands on 0.
    if (interval == 49 && top == 0)
        interval = 5000;
    top -= 10;
}

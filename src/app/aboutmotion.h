// The About box's two motions as plain arithmetic: the bouncing picture and the scrolling credits, all in twips.
#pragma once

struct BounceState
{
    double left = 0, top = 0, width = 0, height = 0;
    bool right = false; // moving right, else left
    bool down = false;  // moving down, else up
};

// One step of the bouncing picture inside an area of innerWidth x innerHeight.
// speed drops by one per step until it is 10 and goes back to maxSpeed at
// every bounce; the vertical move uses the speed as the horizontal one left it.
void BounceStep(BounceState &s, int &speed, int maxSpeed, double innerWidth, double innerHeight);

// One tick of the credits: interval is the credits timer's interval in ms,
// top the credits' top edge in the viewport, height their height. The credits
// move up 10 twips a tick (50 ms); once they have left at the top they start
// again 1000 twips below and run at 49 ms until they reach their first
// position, where they pause for five seconds.
void CreditsStep(int &interval, double &top, double height);

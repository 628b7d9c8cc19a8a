"open
a,

"x"tail,z
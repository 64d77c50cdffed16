-- The second database: purposes and customers with their bank details.
CREATE TABLE ytb (
    yt TEXT
);
CREATE TABLE khb (
    gsmc TEXT,
    zhh TEXT,
    khh TEXT,
    sheng TEXT,
    shi TEXT,
    gsmczmjc TEXT
);

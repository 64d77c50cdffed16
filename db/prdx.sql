-- The main database: its tables and the rows a new database comes with.
CREATE TABLE scrwb (
    xtbh TEXT,
    bh TEXT,
    fdrq TEXT,
    mc TEXT,
    gg TEXT,
    dw TEXT,
    sl TEXT,
    jhq TEXT,
    czr TEXT,
    bz TEXT,
    fdr TEXT,
    sjjhq TEXT,
    zt TEXT,
    bz1 TEXT,
    bz2 TEXT,
    bz3 TEXT,
    bz4 TEXT,
    bz5 TEXT,
    bz6 TEXT,
    bz7 TEXT,
    bz8 TEXT,
    bz9 TEXT,
    bz10 TEXT,
    bz11 TEXT,
    bz12 TEXT,
    bz13 TEXT,
    bz14 TEXT,
    bz15 TEXT,
    bz16 TEXT,
    bz17 TEXT,
    bz18 TEXT,
    bz19 TEXT,
    bz20 TEXT
);
CREATE TABLE bssz (
    gsmc TEXT,
    dzh TEXT,
    dh TEXT,
    dhqh TEXT,
    hp TEXT,
    hc TEXT,
    lxr TEXT,
    chzh TEXT,
    sj TEXT,
    yb1 TEXT,
    yb2 TEXT,
    yb3 TEXT,
    yb4 TEXT,
    yb5 TEXT,
    yb6 TEXT,
    bzh TEXT,
    dzyj TEXT,
    dhhqh TEXT
);
CREATE TABLE mc (
    mc TEXT
);
CREATE TABLE dwgl (
    dw TEXT
);
CREATE TABLE rygl (
    xm TEXT
);
CREATE TABLE ytb (
    yt TEXT
);
CREATE TABLE pmgg (
    pmggbh TEXT,
    hh TEXT,
    pm TEXT,
    gg TEXT,
    dw TEXT,
    dj TEXT,
    bz TEXT,
    lrr TEXT,
    lrsj TEXT,
    pmzjm TEXT,
    byzd1 TEXT,
    byzd2 TEXT,
    byzd3 TEXT,
    byzd4 TEXT,
    byzd5 TEXT,
    byzd6 TEXT,
    byzd7 TEXT,
    byzd8 TEXT,
    byzd9 TEXT,
    byzd10 TEXT
);
CREATE TABLE khb (
    gsmc TEXT,
    dhqh TEXT,
    dh TEXT,
    dzh TEXT,
    sheng TEXT,
    shi TEXT,
    lxr TEXT,
    chzh TEXT,
    sj TEXT,
    yb1 TEXT,
    yb2 TEXT,
    yb3 TEXT,
    yb4 TEXT,
    yb5 TEXT,
    yb6 TEXT,
    dzyj TEXT,
    bzh TEXT,
    dhhqh TEXT,
    gsmczmjc TEXT
);
-- The reprint finds an order by its number without outer blanks.
CREATE INDEX scrwb_bh ON scrwb (trim(bh));
-- The own company: the Chinese profile first, the English one last.
INSERT INTO bssz (gsmc, dzh, dh, dhqh, hp, hc, lxr, chzh, sj, yb1, yb2, yb3, yb4, yb5, yb6, bzh, dzyj, dhhqh) VALUES ('示例机械制造有限公司', '示例路1号', '12345678', '000', '示例省', '示例市', '张三', '12345679', '13000000000', '1', '0', '0', '0', '0', '0', '暂无', 'info@example.com', '中国');
INSERT INTO bssz (gsmc, dzh, dh, dhqh, hp, hc, lxr, chzh, sj, yb1, yb2, yb3, yb4, yb5, yb6, bzh, dzyj, dhhqh) VALUES ('Example Machinery Co., Ltd.', '1 Example Road', '12345678', '000', 'Example Province', 'Example City', 'Zhang San', '12345679', '13000000000', '1', '0', '0', '0', '0', '0', 'None', 'info@example.com', 'China');

-- The template of the database export, "ExpTempl2K.mdb" in the program's
-- folder: the nine tables the export fills, with no nutrient columns (the
-- export adds one column per exported nutrient to Foods, Documents and
-- DocFoods, and ErrorCode). kv_dbtemplate writes it through the program's
-- own access layer.

CREATE TABLE NUTRIENTS (
    id LONG,
    Name TEXT(100),
    Units TEXT(20),
    INFOODSTagName TEXT(30),
    USDANutrientNo TEXT(10),
    FSANZNutrient TEXT(30));

CREATE TABLE DataSources (
    dsid LONG,
    Name TEXT(255),
    version SHORT);

CREATE TABLE Templates (
    TemplateId LONG,
    TemplateName TEXT(100));

CREATE TABLE Folders (
    FolderID LONG,
    FolderName TEXT(100));

CREATE TABLE Documents (
    DocID LONG NOT NULL,
    UserID1 TEXT(50),
    UserID2 TEXT(20),
    UserID3 TEXT(10),
    UserID4 TEXT(10),
    Name TEXT(100),
    FolderID LONG,
    DocType SHORT,
    TemplateID LONG,
    Method TEXT(255),
    Description TEXT(255),
    Notes MEMO,
    Gender TEXT(10),
    Age SINGLE,
    Weight SINGLE,
    Height SINGLE,
    Pregnancy TEXT(20),
    Lactation BIT,
    Activity TEXT(50),
    DateCreated DATETIME,
    DateLastModified DATETIME,
    VolumeML SINGLE,
    VolumeG SINGLE,
    IsLiquid BIT,
    YieldWeight SINGLE,
    NumberOfServes SINGLE,
    ServeWeight SINGLE,
    FolderName TEXT(100),
    TemplateName TEXT(100),
    CONSTRAINT PrimaryKey PRIMARY KEY (DocID));

CREATE TABLE Foods (
    FoodID TEXT(50),
    Name TEXT(255),
    FoodGroup TEXT(50));
CREATE INDEX [Foods.FoodIDIdx] ON Foods (FoodID);

CREATE TABLE FoodAnalyses (
    FoodID TEXT(50),
    nutrientid LONG,
    FoodName TEXT(255),
    NutrientName TEXT(100),
    NutrientUnit TEXT(20),
    IsUnknown BIT,
    [value] DOUBLE);

CREATE TABLE DocAnalyses (
    DocID LONG,
    DocName TEXT(100),
    NutrientId LONG,
    NutrientName TEXT(100),
    NutrientUnit TEXT(20),
    IsUnknown BIT,
    Per100g DOUBLE,
    AvgDay DOUBLE);

CREATE TABLE DocFoods (
    DocID LONG,
    DocName TEXT(100),
    FoodGroup TEXT(50),
    SeqNo SHORT,
    [Day] TEXT(50),
    Meal TEXT(50),
    [time] TEXT(50),
    FoodName TEXT(255),
    Qty TEXT(255),
    Freq TEXT(50),
    Note TEXT(255),
    FoodID TEXT(50),
    Weight SINGLE);

-- The imaging project database "ProductImages.MDB": every table the imaging
-- workstation reads and writes, and a small sample project of our own
-- making (two countries, their reference panels, a few food groups and
-- products, four of them keyed). kv_dbtemplate
-- turns it into Imaging/ProductImages.MDB in the build folder; the
-- workstation's first run copies that file into the user's project folder.
--
-- Access-dialect SQL, one statement per ";" at the end of a line.

CREATE TABLE Products (
    Id COUNTER NOT NULL,
    GTIN DOUBLE,
    GTIN2 DOUBLE,
    Country TEXT(10),
    FoodGroupId LONG,
    Status LONG,
    NIPType LONG,
    ProductName TEXT(255),
    BrandName TEXT(50),
    Ingredients MEMO,
    Contains TEXT(255),
    MayContain TEXT(255),
    Price TEXT(50),
    Note TEXT(255),
    ServingSize TEXT(100),
    ServesPerPack TEXT(100),
    Per100mL BIT,
    IsDeclaredGlutenFree BIT,
    IsDeclaredVegetarian BIT,
    IsGDA BIT,
    IsTFL BIT,
    IsNHFTick BIT,
    IncompleteStatus BIT,
    UnusedStatus BIT,
    UnreadableStatus BIT,
    IsConcentrate BIT,
    MoreNutrientsOnNIP BIT,
    IsPublished BIT,
    LastPublishedDate DATETIME,
    AllocatedTo TEXT(20),
    IsDeleted BIT,
    DateLastModified DATETIME,
    LastModifiedBy TEXT(255),
    SessionID LONG,
    DateLastStatusChange DATETIME,
    LastStatusChangeBy TEXT(255),
    NumPhotos LONG,
    DateLatestPhoto DATETIME,
    Energy SINGLE,
    Protein SINGLE,
    Fat SINGLE,
    SaturatedFat SINGLE,
    Carbohydrate SINGLE,
    Sugars SINGLE,
    Sodium SINGLE,
    Salt SINGLE,
    Fibre SINGLE,
    Calcium SINGLE,
    EnergyLT BIT,
    ProteinLT BIT,
    FatLT BIT,
    SatFatLT BIT,
    SugarsLT BIT,
    CarbohydrateLT BIT,
    SodiumLT BIT,
    CalciumLT BIT,
    IsDrink BIT,
    IsAddedSugar BIT,
    FSANZCategoryCode LONG,
    NutrientProfileScore LONG,
    BackgroundColour LONG,
    BaselinePoints LONG,
    VPoints SINGLE,
    Rank LONG,
    Overall LONG,
    FatTL LONG,
    SatFatTL LONG,
    SugarsTL LONG,
    SodiumTL LONG,
    Model1HealthierChoicesCnt LONG,
    Model2HealthierChoicesCnt LONG,
    IsCheck BIT,
    FatError LONG,
    SatFatError BIT,
    SugarsError BIT,
    SodiumError BIT,
    HasDataErrors BIT,
    HasSuspectData BIT,
    ExcludeFromHealthierChoices BIT,
    ServingG SINGLE,
    ServingML SINGLE,
    CommonMeasureAmount SINGLE,
    CommonMeasureName TEXT(50),
    CONSTRAINT PrimaryKey PRIMARY KEY (Id));
CREATE INDEX ProductsCountryName ON Products (Country, ProductName);

CREATE TABLE ProductImages (
    Id COUNTER NOT NULL,
    ProductId LONG,
    ImageName TEXT(255),
    ImageFolder TEXT(255),
    Device TEXT(50),
    AppID TEXT(10),
    Processed BIT,
    InUse BIT,
    DateCreated DATETIME,
    CreatedBy TEXT(255),
    CONSTRAINT PrimaryKey PRIMARY KEY (Id));

CREATE TABLE ProductNIPs (
    ProductId LONG,
    SeqNo LONG,
    KalorvaneNutrientID LONG,
    NutrientName TEXT(100),
    NutrientValue TEXT(50),
    NutrientValuePerServe TEXT(20),
    NutrientUnit TEXT(6),
    ValuePerServe SINGLE,
    [Value] SINGLE,
    Unit TEXT(20),
    Note TEXT(255),
    Flag LONG,
    DateLastModified DATETIME);

CREATE TABLE RefNIPNutrients (
    Country TEXT(10),
    SeqNo LONG,
    KalorvaneNutrientID LONG,
    Name TEXT(100),
    Unit TEXT(20),
    Enabled BIT);

CREATE TABLE ServeSizes (
    ServingSize TEXT(100),
    IsNew BIT,
    ServeWeightG SINGLE,
    ServeVolumeML SINGLE,
    KvAmount SINGLE,
    KvMeasure TEXT(50),
    Description TEXT(255));

CREATE TABLE Queries (
    Id LONG NOT NULL,
    QueryName TEXT(100),
    QueryStr MEMO,
    CONSTRAINT PrimaryKey PRIMARY KEY (Id));

CREATE TABLE ProductQueries (
    QueryId LONG,
    ProductId LONG);

CREATE TABLE FoodGroups (
    ID LONG NOT NULL,
    Country TEXT(10),
    FoodGroupCode TEXT(20),
    FullName TEXT(255),
    DisplayName TEXT(100),
    IsLeaf BIT,
    FoodGroup TEXT(255),
    NutrientProfileCategory LONG,
    VPoints LONG,
    IsDrink BIT,
    IsAddedSugar BIT,
    ConcentrateVCF SINGLE,
    MadeUpVCF SINGLE,
    HealthierChoicesMessageGeneral TEXT(255),
    DoNotShowHealthierChoicesGeneral BIT,
    HealthierChoicesMessageHT TEXT(255),
    DoNotShowHealthierChoicesHT BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (ID));

CREATE TABLE Publications (
    Country TEXT(10),
    DataVersion LONG,
    DatePublished DATETIME);

CREATE TABLE GS1AlternativePackSizesTbl (
    GTIN TEXT(20),
    ProductName TEXT(255),
    BaseProductId LONG);

CREATE TABLE Countries (
    CountryCode TEXT(10),
    Countryname TEXT(100));

CREATE TABLE UserSessions (
    Id COUNTER NOT NULL,
    UserName TEXT(255),
    StartTime DATETIME,
    EndTime DATETIME,
    CONSTRAINT PrimaryKey PRIMARY KEY (Id));

CREATE TABLE ProductStatistics (
    ProductId LONG);

CREATE TABLE Images (
    Id LONG NOT NULL,
    GTIN TEXT(50),
    ProductName TEXT(255),
    ImageName TEXT(255),
    DateCreated DATETIME,
    CreatedBy TEXT(255),
    FoodGroup TEXT(255),
    FoodGroupID TEXT(50),
    ImageGroupID LONG,
    SeqNo LONG,
    ImageNameSeq TEXT(255),
    IsDeleted BIT,
    UnusedStatus BIT,
    Scanned BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (Id));

CREATE TABLE NIPs (
    ImageId LONG,
    ProductId LONG,
    SeqNo LONG,
    NutrientName TEXT(100),
    NutrientValue TEXT(50),
    KalorvaneNutrientID LONG);

CREATE TABLE Nutrients (
    NutrientName TEXT(100),
    KalorvaneNutrientID LONG);

CREATE TABLE SpecialWordsCAPS (
    Word TEXT(100),
    NewWord TEXT(100),
    DoNotUse BIT,
    IsStartOfProductName BIT);

INSERT INTO Countries (CountryCode, Countryname) VALUES ('AU', 'Australia');
INSERT INTO Countries (CountryCode, Countryname) VALUES ('NZ', 'New Zealand');

INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (1, 'AU', '05', 'Dairy', 'Dairy', False);
INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (2, 'AU', '0502', 'Milk', 'Milk', True);
INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (3, 'AU', '0501', 'Cheese', 'Cheese', True);
INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (4, 'AU', '10', 'Bread and bakery', 'Bread', False);
INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (5, 'AU', '1001', 'Bread loaves', 'Loaves', True);
INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (6, 'AU', '1002', 'Bread rolls', 'Rolls', True);
INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (7, 'NZ', '05', 'Dairy', 'Dairy', False);
INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, DisplayName, IsLeaf) VALUES (8, 'NZ', '0502', 'Milk', 'Milk', True);

INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000019, 'AU', 2, 1, 'Full cream milk 2L', False, 3, #2026-03-02 09:15:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000026, 'AU', 2, 1, 'Light milk 1L', False, 1, #2026-03-06 10:00:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000033, 'AU', 3, 1, 'Tasty cheddar cheese 500g', True, 2, #2026-02-20 14:30:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000040, 'AU', 5, 1, 'Wholemeal bread 700g', False, 4, #2026-03-10 08:00:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000057, 'AU', 6, 1, 'Soft white bread rolls 6 pack', False, 2, #2026-03-11 08:00:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000064, 'AU', Null, 1, 'Breakfast biscuits', False, 1, #2026-01-15 12:00:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000071, 'AU', Null, 2, 'Apple juice 1L', False, 2, #2026-02-01 12:00:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9300000000088, 'AU', 3, 3, 'Cottage cheese 250g', True, 5, #2026-01-05 12:00:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9400000000016, 'NZ', 8, 1, 'Blue top milk 2L', False, 2, #2026-03-01 12:00:00#);
INSERT INTO Products (GTIN, Country, FoodGroupId, Status, ProductName, IsPublished, NumPhotos, DateLatestPhoto) VALUES (9400000000023, 'NZ', Null, 1, 'Hokey pokey ice cream 2L', False, 1, #2026-03-03 12:00:00#);

-- The food groups' profiling categories: milks are beverages, cheeses are
-- scored by their calcium, bread is any other food. The score takes a
-- group whose code begins "0501" for cheese, whatever category it stores:
-- cheese is 0501, milk 0502.
UPDATE FoodGroups SET NutrientProfileCategory=1, VPoints=0, IsDrink=True WHERE FoodGroupCode='0502';
UPDATE FoodGroups SET NutrientProfileCategory=3, VPoints=0 WHERE FoodGroupCode='0501';
UPDATE FoodGroups SET NutrientProfileCategory=2, VPoints=0 WHERE FoodGroupCode IN ('1001', '1002');

-- The nutrition information panel each country's keyers key, in the panel's
-- order; the two disabled rows are keyed only when a pack declares them.
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 1, 112, 'Energy', 'kJ', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 2, 3, 'Protein', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 3, 4, 'Fat, total', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 4, 8, '- saturated', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 5, 110, 'Carbohydrate', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 6, 27, '- sugars', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 7, 18, 'Sodium', 'mg', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 8, 26, 'Dietary fibre', 'g', False);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('AU', 9, 22, 'Calcium', 'mg', False);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 1, 112, 'Energy', 'kJ', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 2, 3, 'Protein', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 3, 4, 'Fat, total', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 4, 8, '- saturated', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 5, 110, 'Carbohydrate', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 6, 27, '- sugars', 'g', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 7, 18, 'Sodium', 'mg', True);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 8, 26, 'Dietary fibre', 'g', False);
INSERT INTO RefNIPNutrients (Country, SeqNo, KalorvaneNutrientID, Name, Unit, Enabled) VALUES ('NZ', 9, 22, 'Calcium', 'mg', False);

-- The names keyers read off the photographed panels, each with its nutrient.
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Energy', 112);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Protein', 3);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Fat, total', 4);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Fat', 4);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('- saturated', 8);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Saturated fat', 8);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Carbohydrate', 110);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('- sugars', 27);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Sugars', 27);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Dietary fibre', 26);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Sodium', 18);
INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Calcium', 22);

-- A panel keyed from a delivered photo of rolled oats, one of whose names
-- ("Gluten") no nutrient has yet.
INSERT INTO NIPs (ImageId, ProductId, SeqNo, NutrientName, NutrientValue, KalorvaneNutrientID) VALUES (1, Null, 1, 'Energy', '1560kJ', 112);
INSERT INTO NIPs (ImageId, ProductId, SeqNo, NutrientName, NutrientValue, KalorvaneNutrientID) VALUES (1, Null, 2, 'Protein', '12.3g', 3);
INSERT INTO NIPs (ImageId, ProductId, SeqNo, NutrientName, NutrientValue, KalorvaneNutrientID) VALUES (1, Null, 3, 'Fat, total', '8.5g', 4);
INSERT INTO NIPs (ImageId, ProductId, SeqNo, NutrientName, NutrientValue, KalorvaneNutrientID) VALUES (1, Null, 4, 'Gluten', '8.2g', Null);

-- Keyed panels: the cheddar, the wholemeal bread and the cottage cheese in
-- Australia (the cottage cheese approved) and the blue top milk in New
-- Zealand, as keyers type them; the clean-up makes them numbers.
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (3, 1, 112, 'Energy', '1680', 'kJ');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (3, 2, 3, 'Protein', '25.1g', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (3, 3, 4, 'Fat, total', '33.5g', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (3, 4, 8, '- saturated', '21.1g', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (3, 5, 110, 'Carbohydrate', '<1g', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (3, 6, 27, '- sugars', 'nil', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (3, 7, 18, 'Sodium', '690mg', 'mg');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 1, 112, 'Energy', '1030kJ', 'kJ');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 2, 3, 'Protein', '10.2', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 3, 4, 'Fat, total', '2.9', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 4, 8, '- saturated', '0.5', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 5, 110, 'Carbohydrate', '40.1', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 6, 27, '- sugars', '3.4', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 7, 18, 'Sodium', '380', 'mg');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (4, 8, 26, 'Dietary fibre', '7.1', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 1, 112, 'Energy', '420', 'kJ');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 2, 3, 'Protein', '12.1', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 3, 4, 'Fat, total', '3.2', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 4, 8, '- saturated', '2.0', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 5, 110, 'Carbohydrate', '3.8', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 6, 27, '- sugars', '3.8', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 7, 18, 'Sodium', '340', 'mg');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (8, 8, 22, 'Calcium', '83mg', 'mg');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (9, 1, 112, 'Energy', '268', 'kJ');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (9, 2, 3, 'Protein', '3.4', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (9, 3, 4, 'Fat, total', '3.4', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (9, 4, 8, '- saturated', '2.2', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (9, 5, 110, 'Carbohydrate', '4.7', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (9, 6, 27, '- sugars', '4.7', 'g');
INSERT INTO ProductNIPs (ProductId, SeqNo, KalorvaneNutrientID, NutrientName, NutrientValue, NutrientUnit) VALUES (9, 7, 18, 'Sodium', '44mg', 'mg');

INSERT INTO Queries (Id, QueryName, QueryStr) VALUES (1, 'Products without a food group', 'INSERT INTO ProductQueries (QueryId, ProductId) SELECT 1, Id FROM Products WHERE FoodGroupId IS NULL');
INSERT INTO Queries (Id, QueryName, QueryStr) VALUES (2, 'Checked by hand', Null);
